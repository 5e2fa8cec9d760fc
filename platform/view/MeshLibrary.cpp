/*
 * Stores named meshes and pictures in parallel vectors, with a map from each name to its index.
 * Adding a known name overwrites that slot and keeps the index, so indices held elsewhere stay
 * good until Clear. Each write takes a fresh revision, which tells an uploader that its copy is
 * stale. The vectors of a library must grow and clear together, since one index reads them all.
 */
#include "platform/view/MeshLibrary.h"

#include <atomic>
#include <limits>

namespace view {
namespace {
MeshBounds BoundsOf(const view::Mesh& mesh) {
  // No vertices gives a zero box; the loop's inverted starting box would otherwise be returned as
  // it is.
  if (mesh.vertices.empty()) return {};
  MeshBounds b{rt::Vec3(std::numeric_limits<float>::max()), rt::Vec3(-std::numeric_limits<float>::max())};
  for (const view::Vertex& v : mesh.vertices) {
    b.min = glm::min(b.min, v.position);
    b.max = glm::max(b.max, v.position);
  }
  return b;
}

// One count for every library: a renderer's copies are keyed by index and
// revision, so a renderer handed another library must not take that
// library's entries for the ones it has.
uint32_t NextRevision() {
  static std::atomic<uint32_t> next{1};
  // Relaxed order is enough: the number only has to be unique and guards no other data.
  return next.fetch_add(1, std::memory_order_relaxed);
}

int Lookup(const NameMap& map, std::string_view name) {
  auto it = map.find(name);
  return it == map.end() ? -1 : it->second;
}
}  // namespace

MeshLibrary& MeshLibrary::Shared() {
  static MeshLibrary library;
  return library;
}

int MeshLibrary::Add(view::Mesh mesh) {
  const MeshBounds bounds = BoundsOf(mesh);
  auto it = byName_.find(mesh.name);
  if (it != byName_.end()) {
    const auto i = static_cast<size_t>(it->second);
    meshes_[i] = std::move(mesh);
    bounds_[i] = bounds;
    revisions_[i] = NextRevision();
    return it->second;
  }
  const int index = size();
  // The map copies the name here, before the next line moves the mesh away.
  byName_.emplace(mesh.name, index);
  meshes_.push_back(std::move(mesh));
  bounds_.push_back(bounds);
  revisions_.push_back(NextRevision());
  far_.push_back(kNone);
  return index;
}

void MeshLibrary::SetFar(int index, int farIndex) {
  // kNone passes as farIndex and removes the link; a mesh cannot stand in for itself.
  if (index < 0 || index >= size() || farIndex < kNone || farIndex >= size() || farIndex == index) return;
  far_[static_cast<size_t>(index)] = farIndex;
}

int MeshLibrary::IndexOf(std::string_view name) const { return Lookup(byName_, name); }

void MeshLibrary::Clear() {
  meshes_.clear();
  far_.clear();
  bounds_.clear();
  revisions_.clear();
  byName_.clear();
}

TextureLibrary& TextureLibrary::Shared() {
  static TextureLibrary library;
  return library;
}

int TextureLibrary::Add(std::string name, view::Image image) {
  auto it = byName_.find(name);
  if (it != byName_.end()) {
    const auto i = static_cast<size_t>(it->second);
    images_[i] = std::move(image);
    revisions_[i] = NextRevision();
    return it->second;
  }
  const int index = size();
  byName_.emplace(name, index);
  names_.push_back(std::move(name));
  images_.push_back(std::move(image));
  revisions_.push_back(NextRevision());
  return index;
}

int TextureLibrary::IndexOf(std::string_view name) const { return Lookup(byName_, name); }

void TextureLibrary::Clear() {
  images_.clear();
  names_.clear();
  revisions_.clear();
  byName_.clear();
}

}  // namespace view
