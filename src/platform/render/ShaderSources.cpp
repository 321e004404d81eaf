/*
 * Holds the shader text for meshes, world quads, strips and the interface. Names such as
 * LOC_POSITION and MODE_ICON are not declared in the text; they become numbers through the define
 * lines added when a program is built, so the sources do not compile without them. The vertex
 * stages place the geometry and hand on colour and mode, and the fragment stages work out coverage
 * and write colour already multiplied by alpha. The blend state must therefore not multiply by
 * source alpha again.
 */
#include "platform/render/ShaderSources.h"

namespace ShaderSources {

// The three model attributes are matrix rows, so each dot product yields one world coordinate.
// Lighting is computed per vertex but passed flat, so a triangle takes the shade of a single
// vertex. The cofactor matrix carries the determinant's sign, which the test on dot(c0, c12)
// cancels: mirrored in x, normal (1, 0, 0) first stays (1, 0, 0) and is then flipped to (-1, 0,
// 0). The floor on the length avoids dividing by zero when a scale collapses. Ambient is all sky
// at n.y = 1, an even mix at 0 and all ground at -1.
const char* const kMeshVertex = R"(#version 300 es
layout(location = LOC_POSITION) in vec3 aPosition;
layout(location = LOC_NORMAL) in vec3 aNormal;
layout(location = LOC_COLOR) in vec4 aColor;
layout(location = LOC_MODEL0) in vec4 aModel0;
layout(location = LOC_MODEL1) in vec4 aModel1;
layout(location = LOC_MODEL2) in vec4 aModel2;
layout(location = LOC_TINT) in vec4 aTint;
layout(location = LOC_EMISSION) in vec4 aEmission;
uniform mat4 uViewProjection;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
flat out vec4 vShade;
out float vAlpha;
void main() {
  vec4 p = vec4(aPosition, 1.0);
  vec3 world = vec3(dot(aModel0, p), dot(aModel1, p), dot(aModel2, p));
  // Normals through the cofactor matrix: correct under non-uniform scale, kept outward when mirrored.
  vec3 c0 = vec3(aModel0.x, aModel1.x, aModel2.x);
  vec3 c1 = vec3(aModel0.y, aModel1.y, aModel2.y);
  vec3 c2 = vec3(aModel0.z, aModel1.z, aModel2.z);
  vec3 c12 = cross(c1, c2);
  vec3 n = aNormal.x * c12 + aNormal.y * cross(c2, c0) + aNormal.z * cross(c0, c1);
  n *= dot(c0, c12) < 0.0 ? -1.0 : 1.0;
  n /= max(length(n), 1e-12);
  vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
  float sun = max(dot(n, uToSun), 0.0);
  // Vertex colours tint the face; their alpha blends across it (soft-edged discs).
  vShade = vec4(aTint.rgb * aColor.rgb * (ambient + uSunColor * sun) + aEmission.rgb, aTint.a);
  vAlpha = aColor.a;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Only vAlpha varies across a face. Tint alpha 0.5 and vertex alpha 0.5 give 0.25, which scales
// the colour too.
const char* const kMeshFragment = R"(#version 300 es
precision mediump float;
flat in vec4 vShade;
in float vAlpha;
out vec4 fragColor;
void main() {
  float a = vShade.a * vAlpha;
  fragColor = vec4(vShade.rgb * a, a);
}
)";

// Each quad's mode (MODE_*) rides in the w of its centre.
const char* const kQuadVertex = R"(#version 300 es
layout(location = LOC_CORNER) in vec2 aCorner;
layout(location = LOC_CENTER_MODE) in vec4 aCenterMode;
layout(location = LOC_AXIS_X) in vec4 aAxisX;
layout(location = LOC_AXIS_Y) in vec4 aAxisY;
layout(location = LOC_COLOR) in vec4 aColor;
layout(location = LOC_ATLAS_RECT) in vec4 aAtlasRect;
uniform mat4 uViewProjection;
uniform vec2 uAtlasSize;
out vec2 vLocal;
out vec2 vAtlas;
out vec4 vColor;
flat out int vMode;
void main() {
  vec3 world = aCenterMode.xyz + aAxisX.xyz * aCorner.x + aAxisY.xyz * aCorner.y;
  vLocal = aCorner;
  vAtlas = (aAtlasRect.xy + (aCorner * 0.5 + 0.5) * aAtlasRect.zw) / uAtlasSize;
  vColor = aColor;
  vMode = int(aCenterMode.w + 0.5);
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

const char* const kQuadFragment = R"(#version 300 es
precision mediump float;
in vec2 vLocal;
in vec2 vAtlas;
in vec4 vColor;
flat in int vMode;
uniform sampler2D uSprites;
out vec4 fragColor;
float edge(float d) {
  float w = max(fwidth(d), 1e-4);
  return clamp(0.5 - d / w, 0.0, 1.0);
}
void main() {
  float r = length(vLocal);
  float coverage = 1.0;
  float additive = 0.0;
  if (vMode == MODE_PARTICLE || vMode == MODE_ADDITIVE_PARTICLE) {
    coverage = smoothstep(1.0, 0.55, r);
    additive = float(vMode == MODE_ADDITIVE_PARTICLE);
  } else if (vMode == MODE_GLOW) {
    // Mostly added light, partly covering, so that the glow keeps its colour over bright ground.
    float f = clamp(1.0 - r, 0.0, 1.0);
    coverage = f * f * (0.35 + 0.65 * f);
    additive = 0.6;
  } else if (vMode == MODE_ICON) {
    float v = texture(uSprites, vAtlas).r;
    float w = max(fwidth(v), 1e-4) * 0.7;
    coverage = smoothstep(0.5 - w, 0.5 + w, v);
  } else if (vMode == MODE_ROUNDED) {
    vec2 q = abs(vLocal) - vec2(0.5);
    coverage = edge(length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - 0.5);
  } else if (vMode == MODE_DISC) {
    coverage = edge(r - 1.0);
  } else if (vMode == MODE_RING) {
    coverage = edge(abs(r - 0.9) - 0.1);
  } else if (vMode == MODE_GRADIENT) {
    coverage = 0.5 - 0.5 * vLocal.y;
  }
  float a = vColor.a * coverage;
  if (a <= 0.0) discard;
  fragColor = vec4(vColor.rgb * a, a * (1.0 - additive));
}
)";

// Positions are already in world space, so no model matrix is applied. Alpha is multiplied in
// here, before interpolation.
const char* const kStripVertex = R"(#version 300 es
layout(location = LOC_STRIP_POSITION) in vec3 aPosition;
layout(location = LOC_STRIP_COLOR) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
  vColor = vec4(aColor.rgb * aColor.a, aColor.a);
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The colour arrives premultiplied; multiplying by alpha again would darken the soft parts.
const char* const kStripFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Each quad's mode (MODE_*) rides in the z of its size. Fill: x method (FILL_*), y amount,
// z origin (radial: 0 top, 1 right, 2 bottom, 3 left; otherwise 0 the start side), w clockwise.
const char* const kUiVertex = R"(#version 300 es
layout(location = LOC_POSITION) in vec2 aPosition;
layout(location = LOC_ATLAS) in vec2 aAtlas;
layout(location = LOC_LOCAL) in vec2 aLocal;
layout(location = LOC_COLOR) in vec4 aColor;
layout(location = LOC_SIZE_MODE) in vec3 aSizeMode;
layout(location = LOC_FILL) in vec4 aFill;
uniform vec2 uScreen;
out vec2 vAtlas;
out vec2 vLocal;
out vec4 vColor;
out vec2 vSize;
flat out int vMode;
flat out vec4 vFill;
void main() {
  vAtlas = aAtlas;
  vLocal = aLocal;
  vColor = aColor;
  vSize = aSizeMode.xy;
  vMode = int(aSizeMode.z + 0.5);
  vFill = aFill;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kUiFragment = R"(#version 300 es
precision highp float;
in vec2 vAtlas;
in vec2 vLocal;
in vec4 vColor;
in vec2 vSize;
flat in int vMode;
flat in vec4 vFill;
uniform sampler2D uSprites;
uniform sampler2D uGlyphs;
uniform float uCornerLimit;
out vec4 fragColor;
const float PI = 3.14159265;
float roundedBox(vec2 p, vec2 half_, float r) {
  vec2 q = abs(p) - half_ + vec2(r);
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
void main() {
  vec2 px = (vLocal - 0.5) * vSize;
  float shortSide = max(min(vSize.x, vSize.y), 1.0);
  float coverage = 1.0;
  if (vMode == MODE_ROUNDED) {
    float r = min(shortSide * 0.25, uCornerLimit);
    coverage = clamp(0.5 - roundedBox(px, vSize * 0.5, r), 0.0, 1.0);
  } else if (vMode == MODE_DISC || vMode == MODE_RING) {
    // Distance to the ellipse, in pixels, from the normalised radius and its screen gradient.
    vec2 q = (vLocal - 0.5) * 2.0;
    float k = length(q);
    float d = (k - 1.0) / max(fwidth(k), 1e-4);
    if (vMode == MODE_RING) {
      float thickness = max(2.0, shortSide * 0.12);
      d = abs(d + thickness * 0.5) - thickness * 0.5;
    }
    coverage = clamp(0.5 - d, 0.0, 1.0);
  } else if (vMode == MODE_GRADIENT) {
    coverage = 1.0 - vLocal.y;
  } else if (vMode == MODE_ICON) {
    float v = texture(uSprites, vAtlas / vec2(textureSize(uSprites, 0))).r;
    float w = max(fwidth(v), 1e-4) * 0.7;
    coverage = smoothstep(0.5 - w, 0.5 + w, v);
  } else if (vMode == MODE_GLYPH) {
    coverage = texture(uGlyphs, vAtlas / vec2(textureSize(uGlyphs, 0))).r;
  }
  int method = int(vFill.x + 0.5);
  float amount = vFill.y;
  int origin = int(vFill.z + 0.5);
  if (method == FILL_HORIZONTAL) {
    coverage *= float(origin == 0 ? vLocal.x <= amount : vLocal.x >= 1.0 - amount);
  } else if (method == FILL_VERTICAL) {
    coverage *= float(origin == 0 ? vLocal.y <= amount : vLocal.y >= 1.0 - amount);
  } else if (method == FILL_RADIAL) {
    // Angle from the origin side (0 top, 1 right, 2 bottom, 3 left), turning clockwise unless not.
    vec2 q = vLocal - 0.5;
    float a = atan(q.x, q.y) / (2.0 * PI);
    a = fract(a - float(origin) * 0.25);
    if (vFill.w < 0.5) a = fract(1.0 - a);
    float w = max(fwidth(a), 1e-4);
    coverage *= amount >= 1.0 ? 1.0 : (w > 0.25 ? float(a <= amount) : clamp((amount - a) / w + 0.5, 0.0, 1.0));
  }
  float alpha = vColor.a * coverage;
  if (alpha <= 0.0) discard;
  fragColor = vec4(vColor.rgb * alpha, alpha);
}
)";

}  // namespace ShaderSources
