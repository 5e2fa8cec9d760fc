#pragma once
// The plain data the art code makes. The types belong to the layers that use
// them (view draws meshes and pictures, audio plays PCM); art only fills them.
#include "platform/audio/AudioClip.h"
#include "platform/view/MeshData.h"

namespace art {

using Vertex = view::Vertex;
using Mesh = view::Mesh;
using Image = view::Image;
using Clip = audio::Pcm;

}  // namespace art
