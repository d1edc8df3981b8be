// Library-wide values set when a library is loaded and never changed after.
#pragma once

namespace land::frame {

// landreg: a vertex further than this from its stored place counts as moved.
double distanceTolerance();
void setDistanceTolerance(double value);

// landtool: tolerance of the segment coordinate index, in its integer units.
int coordinateTolerance();
void setCoordinateTolerance(int value);

}  // namespace land::frame
