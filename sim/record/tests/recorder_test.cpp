#include "sim/record/recorder.h"

#include <gtest/gtest.h>
