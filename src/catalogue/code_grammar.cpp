#include "catalogue/code_grammar.h"
