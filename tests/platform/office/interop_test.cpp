#include "office_fixture.h"
