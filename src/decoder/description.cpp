#include "decoder/description.h"
