#include "Core.h"

int ViewValue()
{
    return CoreValue() + 1;
}
