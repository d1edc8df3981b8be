#include "base/vntext.h"
