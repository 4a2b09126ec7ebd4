// Fragment parts that light a model's surface.
#INCLUDE "modelvertex.shader"
#INCLUDE "ambientlight.shader"
#INCLUDE "directionlight.shader"
#INCLUDE "pointlight.shader"
#INCLUDE "spotlight.shader"
#INCLUDE "shadow.shader"

#SHADER_PART SurfaceLight USES { AmbientLight, LightDirection, PointFalloff, SpotFalloff, Shadow }
in vec3 SURFACE_POSITION;
in vec3 SURFACE_NORMAL;
uniform vec3 LIGHT_COLOR[4];
uniform float SHADOW_LIGHT;
internal vec4 SURFACE_COLOR;

// Light adds up in linear values; squares stand in for the display's curve.
vec3 toLinear(vec3 color) { return color * color; }
vec3 toDisplay(vec3 light) { return sqrt(light); }

vec3 surfaceNormal() { return normalize(SURFACE_NORMAL); }

// The share of a light that gets here. `lit` is what `unshadowed` gave.
float lightShare(int light, vec3 towards_light, float lit) {
  return pointFalloff(light, SURFACE_POSITION) * spotFalloff(light, towards_light) *
         (light == int(SHADOW_LIGHT) ? lit : 1.0);
}
#END_PART

// Lights SURFACE_COLOR as a matt surface.
#SHADER_PART MattLighting USES SurfaceLight
void MattLighting() {
  vec3 normal = surfaceNormal();
  float lit = unshadowed(SURFACE_POSITION, normal);
  vec3 light = ambientLight();
  for (int i = 0; i < int(LIGHT_COUNT); ++i) {
    vec3 towards = towardsLight(i, SURFACE_POSITION);
    light += LIGHT_COLOR[i] * lightShare(i, towards, lit) * max(dot(normal, towards), 0.0);
  }
  SURFACE_COLOR.rgb *= toDisplay(light);
}
#END_PART

// Starts SURFACE_COLOR without a texture.
#SHADER_PART MainColor
uniform vec4 Main_Color;
internal vec4 SURFACE_COLOR;
void MainColor() {
  SURFACE_COLOR = Main_Color;
}
#END_PART

#SHADER_PART Opaque
internal vec4 SURFACE_COLOR;
void Opaque() {
  SURFACE_COLOR.a = 1.0;
}
#END_PART

// Leaves holes where the surface is mostly clear.
#SHADER_PART CutOut
internal vec4 SURFACE_COLOR;
void CutOut() {
  if (SURFACE_COLOR.a < 0.5) discard;
}
#END_PART

// Keeps what cannot be seen out of the depth buffer.
#SHADER_PART DropClear
internal vec4 SURFACE_COLOR;
void DropClear() {
  if (SURFACE_COLOR.a < 0.004) discard;
}
#END_PART
