#include "base/split.h"
