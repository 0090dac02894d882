#include "run_record.h"

namespace ruvo::record {} // namespace ruvo::record
