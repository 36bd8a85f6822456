#include "Core.h"

int CoreValue()
{
    return 1;
}
