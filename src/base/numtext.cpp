#include "base/numtext.h"
