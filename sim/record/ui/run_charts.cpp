#include "run_charts.h"

namespace ruvo::record {} // namespace ruvo::record
