/*
 * Keeps both tolerances in file-local globals whose initial 0.01 and 10 equal what the library
 * load routines set.
 */
#include "frame/tolerances.h"

namespace land::frame {
namespace {
double g_distance = 0.01;
int g_coordinate = 10;
}  // namespace

double distanceTolerance() { return g_distance; }
void setDistanceTolerance(double value) { g_distance = value; }
int coordinateTolerance() { return g_coordinate; }
void setCoordinateTolerance(int value) { g_coordinate = value; }

}  // namespace land::frame
