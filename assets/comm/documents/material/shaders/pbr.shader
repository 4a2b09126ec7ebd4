// Metallic-roughness shading. TEXTURE_AMR holds occlusion, roughness and metalness in red, green and blue.
#INCLUDE "surfacelighting.shader"

#SHADER_PART MappedNormal USES SurfaceLight
in vec2 TEXTURE_COORDNATE;
uniform sampler2D TEXTURE_NORMAL;
// The tangents come from how the texture lies on the screen, so a mesh needs none. Green points up the image.
vec3 mappedNormal() {
  vec3 normal = surfaceNormal();
  vec3 across_x = cross(dFdy(SURFACE_POSITION), normal);
  vec3 across_y = cross(normal, dFdx(SURFACE_POSITION));
  vec2 uv_x = dFdx(TEXTURE_COORDNATE);
  vec2 uv_y = dFdy(TEXTURE_COORDNATE);
  vec3 right = across_x * uv_x.x + across_y * uv_y.x;
  vec3 up = -(across_x * uv_x.y + across_y * uv_y.y);
  vec3 bump = texture(TEXTURE_NORMAL, TEXTURE_COORDNATE).xyz * 2.0 - 1.0;
  return normalize(bump.x * right / max(length(right), 1e-18) + bump.y * up / max(length(up), 1e-18) +
                   bump.z * normal);
}
#END_PART

// The ambient light comes from a studio: a bright dome, a dark floor and two windows, blurred by roughness.
#SHADER_PART Studio
float window(vec3 ray, vec3 center, vec2 size, float blur) {
  vec3 side = normalize(vec3(center.z, 0.0, -center.x));
  vec2 at = abs(vec2(dot(ray, side), dot(ray, cross(center, side)))) / max(dot(ray, center), 1e-3);
  vec2 inside = (1.0 - smoothstep(size - blur, size + blur, at)) * size / max(size, blur);
  return inside.x * inside.y;
}

vec3 studio(vec3 ray, float roughness) {
  float blur = 0.02 + 1.6 * roughness * roughness;
  vec3 dome = mix(vec3(1.25, 1.15, 1.05), vec3(0.55, 0.68, 0.95), max(ray.y, 0.0));
  vec3 ground = mix(vec3(0.08, 0.07, 0.07), vec3(0.75, 0.7, 0.66), max(-ray.y, 0.0));
  return mix(ground, dome, smoothstep(-blur, blur, ray.y)) +
         vec3(14.0, 13.5, 12.5) * window(ray, vec3(-0.62, 0.42, 0.66), vec2(0.3, 0.34), blur) +
         vec3(5.0, 5.8, 7.0) * window(ray, vec3(0.95, 0.28, -0.14), vec2(0.14, 0.6), blur);
}
#END_PART

#SHADER_PART PbrLighting USES { MappedNormal, Studio }
uniform sampler2D TEXTURE_ALDEBO;
uniform sampler2D TEXTURE_AMR;
uniform vec4 ALBEDO_COLOR;
uniform float METALLIC_VALUE;
uniform float ROUGHNESS_VALUE;
uniform float Base_Reflectivity;
uniform vec3 IBL_DIFFUSE_COLOR;
uniform vec3 IBL_SPECULAR_COLOR;
uniform vec3 CAMERA_WORLDPOSITION;

vec3 fresnel(vec3 head_on, vec3 grazing, float cosine) {
  return mix(head_on, grazing, pow(clamp(1.0 - cosine, 0.0, 1.0), 5.0));
}

// The microfacet distribution and visibility, times pi: a white light of 1 makes a white matt surface white.
float highlight(float n_h, float n_l, float n_v, float roughness) {
  float a = roughness * roughness;
  float spread = a / (n_h * n_h * (a * a - 1.0) + 1.0);
  return spread * spread * 0.5 / max(mix(2.0 * n_l * n_v, n_l + n_v, a), 1e-4);
}

// Highlights roll off towards white rather than clip.
vec3 softened(vec3 light) {
  vec3 over = max(light - 0.7, 0.0);
  return min(light, 0.7) + 0.3 * over / (over + 0.3);
}

void PbrLighting() {
  vec4 albedo = texture(TEXTURE_ALDEBO, TEXTURE_COORDNATE) * ALBEDO_COLOR;
  vec3 amr = texture(TEXTURE_AMR, TEXTURE_COORDNATE).rgb;
  float roughness = clamp(amr.g * ROUGHNESS_VALUE, 0.06, 1.0);
  float metallic = amr.b * METALLIC_VALUE;
  vec3 diffuse = toLinear(albedo.rgb) * (1.0 - metallic);
  vec3 head_on = mix(vec3(Base_Reflectivity), toLinear(albedo.rgb), metallic);

  vec3 normal = mappedNormal();
  vec3 eye = normalize(CAMERA_WORLDPOSITION - SURFACE_POSITION);
  float n_v = max(dot(normal, eye), 1e-3);
  vec3 mirrored = studio(reflect(-eye, normal), roughness) * fresnel(head_on, max(head_on, 1.0 - roughness), n_v);
  // Many exporters leave the red channel black, which would put out all ambient light.
  float open = amr.r > 0.0 ? amr.r : 1.0;
  vec3 light = ambientLight() * open *
               (diffuse * (0.85 + 0.3 * normal.y) * IBL_DIFFUSE_COLOR + mirrored * IBL_SPECULAR_COLOR);

  float lit = unshadowed(SURFACE_POSITION, surfaceNormal());
  for (int i = 0; i < int(LIGHT_COUNT); ++i) {
    vec3 towards = towardsLight(i, SURFACE_POSITION);
    vec3 halfway = normalize(towards + eye);
    float n_l = max(dot(normal, towards), 0.0);
    vec3 specular = fresnel(head_on, vec3(1.0), dot(halfway, eye)) *
                    highlight(max(dot(normal, halfway), 0.0), n_l, n_v, roughness);
    light += LIGHT_COLOR[i] * lightShare(i, towards, lit) * n_l * (diffuse + specular);
  }
  SURFACE_COLOR = vec4(toDisplay(softened(light)), albedo.a);
}
#END_PART
