// What the skin and the hair shading of toon characters share.
#INCLUDE "surfacelighting.shader"
#SHADOW_SHADER { "SampleDiffuse", "CutOut", "PackageDepth", "FragmentOutput" }

#SHADER_PART ToonVertex USES SurfaceOutputs
uniform vec3 CAMERA_WORLDPOSITION;
out vec3 INTERNAL_EYETOOBJDIR;
void ToonVertex() {
  handOnSurface(ATTRIBUTE_NORMAL);
  INTERNAL_EYETOOBJDIR = WORLD_POSITION.xyz - CAMERA_WORLDPOSITION;
}
#END_PART

// TEXTURE_SKIN is the ramp: the tint of the surface from deepest shade on the left to full light on the right.
// TEXTURE_RIM is the light added from facing the eye on the left to the silhouette on the right.
#SHADER_PART ToonShading USES { SurfaceLight, DiffuseTexture }
in vec3 INTERNAL_EYETOOBJDIR;
in vec3 INTERNAL_LightTOOBJDIR;
uniform sampler2D TEXTURE_SKIN;
uniform sampler2D TEXTURE_RIM;
uniform vec4 Main_Color;
uniform vec4 Shadow_Color;
uniform vec2 CAMERA_RESOLUTION;
uniform float Gamma_Value;
uniform float FallofPower_Value;

struct Toon {
  vec3 normal;
  vec3 eye;
  vec3 light;
  float lit;  // 0 in shade, 1 in the light.
  vec4 color;
};

vec3 alongRamp(sampler2D ramp, float place) {
  return textureLod(ramp, vec2(clamp(place, 0.01, 0.99), 0.5), 0.0).rgb;
}

Toon shadeToon() {
  vec3 eye = -normalize(INTERNAL_EYETOOBJDIR);
  vec3 light = -normalize(INTERNAL_LightTOOBJDIR);
  vec3 normal = gl_FrontFacing ? surfaceNormal() : -surfaceNormal();
  float share = LIGHT_COUNT > 0.0 ? lightShare(0, light, unshadowed(SURFACE_POSITION, normal)) : 1.0;
  float edge = 1.0 - max(dot(normal, eye), 0.0);

  // The ramp turns from shade to light at its middle. Towards the silhouette it falls off to its ink end.
  float sunny = min(0.35 + 0.5 * dot(normal, light), 0.25 + 0.6 * share);
  // That is measured on the screen, so that a finger gets as wide a line as a head.
  float inside = (1.0 - edge) / max(length(vec2(dFdx(edge), dFdy(edge))) * CAMERA_RESOLUTION.y, 1e-6);
  float reach = 0.007 / (1.0 + 0.4 * FallofPower_Value);
  float ink = (1.0 - smoothstep(0.7 * reach, reach, inside)) * smoothstep(0.2, 0.35, edge);
  float lit = smoothstep(0.48, 0.52, sunny);
  vec3 tint = alongRamp(TEXTURE_SKIN, mix(max(sunny, 0.15), 0.0, ink)) * mix(Shadow_Color.rgb, vec3(1.0), lit);

  vec4 color = texture(TEXTURE_DIFFUSE, TEXTURE_COORDNATE) * Main_Color;
  color.rgb = color.rgb * tint + alongRamp(TEXTURE_RIM, edge) * (1.0 - ink) * (1.0 - 0.6 * lit);
  return Toon(normal, eye, light, lit, color);
}

void finishToon(vec4 color) {
  vec3 light = min(ambientLight() + LIGHT_COLOR[0], 1.0);
  SURFACE_COLOR = vec4(pow(color.rgb * toDisplay(light), vec3(1.0 / max(Gamma_Value, 0.01))), color.a);
}
#END_PART
