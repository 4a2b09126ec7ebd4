// Vertex parts that place the mesh. Each sets CLIP_POSITION, which VertexOutput hands on.

#SHADER_PART Positions
in vec4 ATTRIBUTE_POSITION;
uniform mat4 LOCALWORLD_TRANSFORM;
internal vec4 WORLD_POSITION;
internal vec4 CLIP_POSITION;
#END_PART

// In the world, seen through the camera.
#SHADER_PART TransfromWorldPosition USES Positions
uniform mat4 CAMERA_VIEWPROJ;
void TransfromWorldPosition() {
  WORLD_POSITION = LOCALWORLD_TRANSFORM * ATTRIBUTE_POSITION;
  CLIP_POSITION = CAMERA_VIEWPROJ * WORLD_POSITION;
}
#END_PART

// World units are pixels from the centre of the target, y up; the camera's view plays no part.
#SHADER_PART PixelPosition USES Positions
uniform vec2 CAMERA_RESOLUTION;
void PixelPosition() {
  WORLD_POSITION = LOCALWORLD_TRANSFORM * ATTRIBUTE_POSITION;
  CLIP_POSITION = vec4(WORLD_POSITION.xy * 2.0 / CAMERA_RESOLUTION, 0.0, 1.0);
}
#END_PART

// The mesh's -1 to 1 spans the target; neither node nor camera plays a part.
#SHADER_PART ScreenPosition USES Positions
void ScreenPosition() {
  CLIP_POSITION = vec4(ATTRIBUTE_POSITION.xy, 0.0, 1.0);
}
#END_PART
