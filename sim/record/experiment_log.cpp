#include "experiment_log.h"

namespace ruvo::record {} // namespace ruvo::record
