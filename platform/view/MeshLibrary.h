#pragma once
// Named mesh and picture data that renderables refer to. The art layer fills
// the libraries at start-up; the renderer uploads what it has not seen yet.
// One library of each kind serves the process (Shared()); tests may make
// their own.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/view/MeshData.h"
#include "platform/runtime/Math.h"

namespace view {

// Lets the name maps be searched with a string_view without a copy.
struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using NameMap = std::unordered_map<std::string, int, NameHash, std::equal_to<>>;

struct MeshBounds {
  rt::Vec3 min{0.0f};
  rt::Vec3 max{0.0f};
  rt::Vec3 center() const { return (min + max) * 0.5f; }
  rt::Vec3 size() const { return max - min; }
};

class MeshLibrary {
 public:
  static constexpr int kNone = -1;
  static MeshLibrary& Shared();

  // Adds the mesh under its name, or replaces the mesh of that name (its index
  // stays). Returns the index.
  int Add(view::Mesh mesh);
  int IndexOf(std::string_view name) const;  // kNone when unknown
  const view::Mesh& At(int index) const { return meshes_[static_cast<size_t>(index)]; }
  const MeshBounds& BoundsAt(int index) const { return bounds_[static_cast<size_t>(index)]; }
  // Rises with every change of mesh `index`, so an uploader can tell stale
  // copies; no two entries of any libraries share one.
  uint32_t RevisionAt(int index) const { return revisions_[static_cast<size_t>(index)]; }
  int size() const { return static_cast<int>(meshes_.size()); }
  void Clear();

  // A simpler mesh the renderer draws in place of `index` where that is small
  // on screen (see render's ScenePass). Both must be in the library; the
  // bounds of `index` still decide what is seen.
  void SetFar(int index, int farIndex);
  int FarAt(int index) const { return far_[static_cast<size_t>(index)]; }  // kNone when none

 private:
  std::vector<view::Mesh> meshes_;
  std::vector<int> far_;
  std::vector<MeshBounds> bounds_;
  std::vector<uint32_t> revisions_;
  NameMap byName_;
};

// Pictures by name: materials' main textures and the interface's sprites.
class TextureLibrary {
 public:
  static constexpr int kNone = -1;
  static TextureLibrary& Shared();

  int Add(std::string name, view::Image image);
  int IndexOf(std::string_view name) const;
  const view::Image& At(int index) const { return images_[static_cast<size_t>(index)]; }
  const std::string& NameAt(int index) const { return names_[static_cast<size_t>(index)]; }
  uint32_t RevisionAt(int index) const { return revisions_[static_cast<size_t>(index)]; }
  int size() const { return static_cast<int>(images_.size()); }
  void Clear();

 private:
  std::vector<view::Image> images_;
  std::vector<std::string> names_;
  std::vector<uint32_t> revisions_;
  NameMap byName_;
};

}  // namespace view
