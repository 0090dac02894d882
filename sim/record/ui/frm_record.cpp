#include "frm_record.h"
