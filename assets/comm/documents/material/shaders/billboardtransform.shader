// Places a particle's billboard, facing the camera. It sets CLIP_POSITION.

#SHADER_PART BillboardTransform USES { Particle, StretchedCorner }
uniform mat4 LOCALWORLD_TRANSFORM;
uniform mat4 CAMERA_VIEW;
uniform mat4 CAMERA_PROJECTION;
uniform vec3 PARTICLE_GLOBAL_OFFSET;
uniform vec3 PARTICLE_GLOBAL_SCALE;
uniform mat3 PARTICLE_GLOBAL_ROTATION_MATRIX;
internal vec4 CLIP_POSITION;

vec2 turned(vec2 point, float angle) {
  return cos(angle) * point + sin(angle) * vec2(-point.y, point.x);
}

vec3 inEffect(vec3 vector) {
  return PARTICLE_GLOBAL_ROTATION_MATRIX * (PARTICLE_GLOBAL_SCALE * vector);
}

void BillboardTransform() {
  vec3 corner = vec3(turned(ATTRIBUTE_POSITION.xy * 0.5 * PARTICLE_SIZE, PARTICLE_ANGLE), 0.0);
  corner.yz = turned(corner.yz, PARTICLE_TILT.x);
  corner.zx = turned(corner.zx, PARTICLE_TILT.y);
  corner.xy = turned(corner.xy, PARTICLE_TILT.z);
  corner *= PARTICLE_GLOBAL_SCALE * vec3(length(LOCALWORLD_TRANSFORM[0].xyz), length(LOCALWORLD_TRANSFORM[1].xyz),
                                         length(LOCALWORLD_TRANSFORM[2].xyz));

  mat4 to_view = CAMERA_VIEW * LOCALWORLD_TRANSFORM;
  vec4 centre = to_view * vec4(inEffect(PARTICLE_OFFEET) + PARTICLE_GLOBAL_OFFSET, 1.0);
  vec4 travel = to_view * vec4(inEffect(PARTICLE_SPEED * PARTICLE_STRETCH), 0.0);
  CLIP_POSITION = CAMERA_PROJECTION * (centre + vec4(stretchedCorner(corner, travel.xy), 0.0));
}
#END_PART
