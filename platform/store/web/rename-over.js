// Linked ahead of every program of the web build (cmake/Web.cmake).
// Emscripten's file system keeps a file that a rename replaced in its table of
// names: once the file now under that name is renamed away or removed, the
// replaced one (with its old bytes) is found there again, though no folder
// lists it. A save replaced by a rename and then kept aside as corrupt would
// come back as an older save. The replaced file leaves the table here.
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  var rename = FS.rename;
  FS.rename = function (oldPath, newPath) {
    var moved = null, replaced = null;
    try {
      moved = FS.lookupPath(oldPath).node;
      replaced = FS.lookupPath(newPath).node;
    } catch (e) {
      // no file under the new name: nothing is replaced
    }
    rename(oldPath, newPath);
    if (replaced && moved && replaced !== moved) FS.hashRemoveNode(replaced);
  };
});
