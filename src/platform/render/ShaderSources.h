#pragma once

// GLSL ES 3.00 sources of the renderer's programs. Colours leave the fragment shaders with
// premultiplied alpha; an alpha of 0 with colour adds light. The numbers they share with their
// pass, attribute locations (LOC_*), modes (MODE_*) and fill methods (FILL_*), are the pass's
// constants, which it defines when it builds the program (ShaderConstant).
namespace ShaderSources {

// Instanced meshes, lit per face by one sun and a sky/ground ambient.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;

// Instanced world quads: particles, glows and sprites.
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;

// Coloured triangles in world space: trails and lines.
extern const char* const kStripVertex;
extern const char* const kStripFragment;

// The interface in screen pixels.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace ShaderSources
