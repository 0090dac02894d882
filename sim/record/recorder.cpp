#include "recorder.h"

namespace ruvo::record {} // namespace ruvo::record
