// The geometry of a stretched billboard, for both kinds of emitter.

#SHADER_PART StretchedCorner USES Particle
// Turns the billboard's top towards `travel`, which is seen from the camera, and lengthens it by as much.
vec3 stretchedCorner(vec3 corner, vec2 travel) {
  float length_seen = length(travel);
  if (length_seen < 1e-6) return corner;
  vec2 ahead = travel / length_seen;
  corner.y += ATTRIBUTE_POSITION.y * 0.5 * length_seen;
  return vec3(corner.x * vec2(ahead.y, -ahead.x) + corner.y * ahead, corner.z);
}
#END_PART
