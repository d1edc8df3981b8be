/* landreg exports: survey families. */
#ifndef LANDREG_SURVEY_H
#define LANDREG_SURVEY_H

#include "../land_export.h"

LAND_BEGIN_DECLS

LAND_END_DECLS

#endif
