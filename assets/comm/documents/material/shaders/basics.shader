// What nearly every material needs.
#INCLUDE "transform.shader"
#INCLUDE "coordinate.shader"
#INCLUDE "sampling.shader"
#INCLUDE "outputs.shader"
