// Tints SURFACE_COLOR, then turns its hue and sets its saturation. It needs EmitterVertexCPU.

#SHADER_PART EmitterFragmentCPU USES EmitterTint
flat in vec3 PARTICLE_TONE;
void EmitterFragmentCPU() {
  EmitterTint();
  const vec3 kGreyAxis = vec3(0.57735);
  vec3 color = SURFACE_COLOR.rgb;
  color = mix(kGreyAxis * dot(kGreyAxis, color), color, PARTICLE_TONE.x) + cross(kGreyAxis, color) * PARTICLE_TONE.y;
  SURFACE_COLOR.rgb = mix(vec3(dot(color, vec3(0.299, 0.587, 0.114))), color, PARTICLE_TONE.z);
}
#END_PART
