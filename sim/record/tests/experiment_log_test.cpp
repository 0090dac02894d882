#include "sim/record/experiment_log.h"

#include <gtest/gtest.h>
