#include "sim/record/run_record.h"

#include <gtest/gtest.h>
