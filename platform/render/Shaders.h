#pragma once
// Shader sources of the renderer. Bodies only: GlUtil prepends the version
// line (3.30 core on desktop, 3.00 es on phones), so keep to what both share.
namespace render::shaders {

// Lit, instanced meshes: vertex colour x material colour x main texture, one
// directional light with wrapped diffuse, a sky/ground ambient, a soft
// specular and rim for the toy-plastic look, and distance fog.
// With FACETED defined: an untextured mesh whose corners are shared between
// faces (see FacetedMesh.h); each face is lit from its own plane, found from
// the change of the world position across the pixel, and colours are the
// face's own. The same light, with fewer corners and fewer values per corner.
inline constexpr const char* kFacetedDefine = "#define FACETED\n";

inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
#ifndef FACETED
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec2 aUv;
#endif
layout(location = 2) in vec4 aColor;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iParams;
uniform mat4 uViewProj;
out vec3 vWorld;
#ifdef FACETED
flat out vec4 vColor;
flat out float vEmissive;
#else
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out float vEmissive;
#endif
void main() {
  mat4 m = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = m * vec4(aPosition, 1.0);
#ifndef FACETED
  // Inverse-transpose of rotation x scale without an inverse: divide by the squared axis scales.
  vec3 s2 = vec3(dot(m[0].xyz, m[0].xyz), dot(m[1].xyz, m[1].xyz), dot(m[2].xyz, m[2].xyz));
  vNormal = mat3(m) * (aNormal / max(s2, vec3(1e-8)));
  vUv = aUv;
#endif
  vWorld = world.xyz;
  vColor = aColor * iColor;
  vEmissive = iParams.x;
  gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kMeshFragment = R"(
in vec3 vWorld;
#ifdef FACETED
flat in vec4 vColor;
flat in float vEmissive;
#else
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in float vEmissive;
uniform sampler2D uTexture;
#endif
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform float uFogDensity;
out vec4 fragColor;
void main() {
  vec3 toEye = normalize(uEye - vWorld);
#ifdef FACETED
  vec4 albedo = vColor;
  // Only front faces are drawn, so the plane's normal is the one towards the eye.
  vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
  if (dot(n, toEye) < 0.0) n = -n;
#else
  vec4 albedo = vColor * texture(uTexture, vUv);
  vec3 n = normalize(vNormal);
#endif
  float ndl = dot(n, uToLight);
  float diffuse = clamp((ndl + 0.3) / 1.3, 0.0, 1.0);
  vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
  vec3 halfway = normalize(uToLight + toEye);
  float specular = pow(max(dot(n, halfway), 0.0), 24.0) * 0.16 * step(0.0, ndl);
  float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.10;
  vec3 lit = albedo.rgb * (ambient + uLightColor * diffuse) + uLightColor * specular + uSkyAmbient * rim;
  vec3 color = mix(lit, albedo.rgb, vEmissive);
  float d = length(uEye - vWorld) * uFogDensity;
  float fog = (1.0 - exp(-d * d)) * (1.0 - vEmissive);
  fragColor = vec4(mix(color, uFogColor, fog), albedo.a);
}
)";

// Round, soft blob shadows on the ground under objects.
inline constexpr const char* kBlobVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iBlob;      // centre xyz, radius
layout(location = 2) in float iStrength;
uniform mat4 uViewProj;
out vec2 vCorner;
out float vStrength;
void main() {
  vCorner = aCorner;
  vStrength = iStrength;
  gl_Position = uViewProj * vec4(iBlob.xyz + vec3(aCorner.x, 0.0, aCorner.y) * iBlob.w, 1.0);
}
)";

inline constexpr const char* kBlobFragment = R"(
in vec2 vCorner;
in float vStrength;
uniform vec3 uShadowColor;
out vec4 fragColor;
void main() {
  float r = length(vCorner);
  float a = vStrength * (1.0 - smoothstep(0.25, 1.0, r));
  fragColor = vec4(uShadowColor, a);
}
)";

// Background: a vertical gradient over the whole screen.
inline constexpr const char* kSkyVertex = R"(
out float vHeight;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vHeight = p.y * 0.5 + 0.5;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
in float vHeight;
uniform vec3 uTop;
uniform vec3 uBottom;
out vec4 fragColor;
void main() {
  fragColor = vec4(mix(uBottom, uTop, smoothstep(0.0, 1.0, vHeight)), 1.0);
}
)";


// Particles: camera-facing soft discs. Hot, saturated colours (flashes,
// sparks, fire) add light; pale and dark ones (smoke, dust) cover.
inline constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iCentreSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vCorner = aCorner;
  vColor = iColor;
  vec3 p = iCentreSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * (0.5 * iCentreSize.w);
  gl_Position = uViewProj * vec4(p, 1.0);
}
)";

inline constexpr const char* kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float r = length(vCorner);
  float a = vColor.a * (1.0 - smoothstep(0.45, 1.0, r));
  if (a <= 0.002) discard;
  float hi = max(vColor.r, max(vColor.g, vColor.b));
  float lo = min(vColor.r, min(vColor.g, vColor.b));
  float saturation = hi > 0.0 ? (hi - lo) / hi : 0.0;
  float hot = smoothstep(0.25, 0.55, saturation) * smoothstep(0.6, 0.9, hi);
  // A white core makes hot particles read as light.
  vec3 rgb = mix(vColor.rgb, vec3(1.0), hot * (1.0 - smoothstep(0.0, 0.5, r)) * 0.6);
  // Premultiplied output: alpha 0 adds, alpha a covers.
  fragColor = vec4(rgb * a, a * (1.0 - hot));
}
)";

// Interface quads in screen pixels, origin bottom-left, premultiplied atlas.
// A quad with a rim reach is a letter's rim: what the letter covers when
// moved that far in any of eight directions, as eight copies of it would
// cover, composited over each other in the rim's colour.
inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aRimRect;
layout(location = 4) in vec2 aRimReach;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vRimRect;
out vec2 vRimReach;
void main() {
  vUv = aUv;
  vColor = aColor;
  vRimRect = aRimRect;
  vRimReach = aRimReach;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vRimRect;
in vec2 vRimReach;
uniform sampler2D uAtlas;
out vec4 fragColor;
// The letter's coverage at p; nothing outside its own rectangle of the atlas.
float Cover(vec2 p, vec2 dx, vec2 dy) {
  if (any(lessThan(p, vRimRect.xy)) || any(greaterThan(p, vRimRect.zw))) return 0.0;
  return textureGrad(uAtlas, p, dx, dy).a;
}
void main() {
  // Derivatives outside the branch, where every pixel of the quad takes them.
  vec2 dx = dFdx(vUv);
  vec2 dy = dFdy(vUv);
  vec4 premultiplied = vec4(vColor.rgb * vColor.a, vColor.a);
  if (vRimReach.x <= 0.0) {
    fragColor = textureGrad(uAtlas, vUv, dx, dy) * premultiplied;
    return;
  }
  vec2 w = vRimReach;
  vec2 d = vRimReach * 0.7071;
  float clear = 1.0;
  clear *= 1.0 - Cover(vUv + vec2(w.x, 0.0), dx, dy) * vColor.a;
  clear *= 1.0 - Cover(vUv - vec2(w.x, 0.0), dx, dy) * vColor.a;
  clear *= 1.0 - Cover(vUv + vec2(0.0, w.y), dx, dy) * vColor.a;
  clear *= 1.0 - Cover(vUv - vec2(0.0, w.y), dx, dy) * vColor.a;
  clear *= 1.0 - Cover(vUv + d, dx, dy) * vColor.a;
  clear *= 1.0 - Cover(vUv - d, dx, dy) * vColor.a;
  clear *= 1.0 - Cover(vUv + vec2(d.x, -d.y), dx, dy) * vColor.a;
  clear *= 1.0 - Cover(vUv + vec2(-d.x, d.y), dx, dy) * vColor.a;
  float a = 1.0 - clear;
  fragColor = vec4(vColor.rgb * a, a);
}
)";

}  // namespace render::shaders
