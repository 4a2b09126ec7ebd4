// Reads the maps of the light that casts shadows.
#INCLUDE "packagedepth.shader"

#SHADER_PART Shadow USES { DepthPacking, LinearDepth }
uniform sampler2D SHADOW_MAP;
uniform sampler2D SHADOW_TRANSPARENT_MAP;
// For each of the two maps: the view of each face, the projection, the planes, and how many texels across the
// filter is (0 for a map that is not drawn).
uniform mat4 SHADOW_VIEW[12];
uniform mat4 SHADOW_PROJECTION[2];
uniform vec2 SHADOW_RANGE[2];
uniform float SHADOW_FILTER[2];
// xyz: where the light stands. w: 1 when its maps hold the six faces of a cube, three by two.
uniform vec4 SHADOW_ORIGIN;

int cubeFace(vec3 ray) {
  vec3 size = abs(ray);
  int axis = size.x >= max(size.y, size.z) ? 0 : size.y >= size.z ? 1 : 2;
  return ray[axis] < 0.0 ? axis + 3 : axis;
}

// The share of the light that the casters in one map take away.
float shadeFrom(sampler2D map, int which, vec3 position, vec3 normal) {
  int width = int(SHADOW_FILTER[which]);
  if (width == 0) return 0.0;
  int face = SHADOW_ORIGIN.w > 0.0 ? cubeFace(position - SHADOW_ORIGIN.xyz) : 0;
  ivec2 tile = textureSize(map, 0) / (SHADOW_ORIGIN.w > 0.0 ? ivec2(3, 2) : ivec2(1));
  mat4 view = SHADOW_VIEW[6 * which + face];
  mat4 projection = SHADOW_PROJECTION[which];

  // Lifting the point by the filter's reach keeps a surface from shading itself.
  vec2 density = vec2(projection[0][0], projection[1][1]) * vec2(tile);
  float texel = 2.0 * (projection * (view * vec4(position, 1.0))).w / min(density.x, density.y);
  position += normal * texel * (0.8 * float(width));
  vec4 clip = projection * (view * vec4(position, 1.0));
  if (any(greaterThan(abs(clip.xy), vec2(clip.w)))) return 0.0;
  float depth = min(linearDepth(view, SHADOW_RANGE[which], position), 0.9999);

  vec2 start = (clip.xy / clip.w * 0.5 + 0.5) * vec2(tile) - 0.5 * float(width - 1);
  float shade = 0.0;
  for (int i = 0; i < width * width; ++i) {
    vec2 cell = floor(start) + vec2(i % width, i / width);
    vec2 covered = min(cell + 1.0, start + float(width - 1)) - max(cell, start);
    vec4 caster = texelFetch(map, clamp(ivec2(cell), ivec2(0), tile - 1) + tile * ivec2(face % 3, face / 3), 0);
    if (unpackDepth(caster.rgb) < depth) shade += covered.x * covered.y * (which == 0 ? 1.0 : caster.a);
  }
  return shade / float((width - 1) * (width - 1));
}

// 1 in the light, 0 in full shadow.
float unshadowed(vec3 position, vec3 normal) {
#ifdef SHADOWS
  return (1.0 - shadeFrom(SHADOW_MAP, 0, position, normal)) *
         (1.0 - shadeFrom(SHADOW_TRANSPARENT_MAP, 1, position, normal));
#else
  return 1.0;
#endif
}
#END_PART
