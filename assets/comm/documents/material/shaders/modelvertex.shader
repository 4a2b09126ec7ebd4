// The vertex stage of a model. A skinned material sets the macro SKIN to a function of skinning.shader.
#INCLUDE "basics.shader"
#INCLUDE "skinning.shader"

// Hands the fragment stage the surface in the world's frame.
#SHADER_PART SurfaceOutputs USES { Positions, NormalMatrix }
in vec3 ATTRIBUTE_NORMAL;
out vec3 SURFACE_POSITION;
out vec3 SURFACE_NORMAL;
void handOnSurface(vec3 local_normal) {
  SURFACE_POSITION = WORLD_POSITION.xyz;
  // A mesh without normals faces +z, like the quad.
  vec3 normal = local_normal == vec3(0.0) ? vec3(0.0, 0.0, 1.0) : local_normal;
  SURFACE_NORMAL = normalize(normalMatrix(mat3(LOCALWORLD_TRANSFORM)) * normal);
}
#END_PART

#SHADER_PART ModelPosition USES { SurfaceOutputs, Skinning }
uniform mat4 CAMERA_VIEWPROJ;
void ModelPosition() {
  LOCAL_POSITION = ATTRIBUTE_POSITION.xyz;
  LOCAL_NORMAL = ATTRIBUTE_NORMAL;
#ifdef SKIN
  SKIN();
#endif
  WORLD_POSITION = LOCALWORLD_TRANSFORM * vec4(LOCAL_POSITION, 1.0);
  CLIP_POSITION = CAMERA_VIEWPROJ * WORLD_POSITION;
  handOnSurface(LOCAL_NORMAL);
}
#END_PART
