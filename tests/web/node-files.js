// Linked ahead of each test executable run under node (cmake/Layers.cmake):
// the tests see the machine's own files where they look natively, the source
// folder (fixtures) at its own path and the temporary folder at /tmp, and the
// content and the font where the web build keeps them.
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  var fs = require('fs');
  function mount(host, at) {
    FS.mkdirTree(at);
    FS.mount(NODEFS, {root: host}, at);
  }
  mount(require('os').tmpdir(), '/tmp');
  mount('@PROJECT_SOURCE_DIR@', '@PROJECT_SOURCE_DIR@');
  mount('@PROJECT_SOURCE_DIR@/content', '/content');
  FS.writeFile('/font.ttf', fs.readFileSync('@ROTORTREAD_TEST_FONT@'));
});
