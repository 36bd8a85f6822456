// A second file of the view folder: the orphan when its CMakeLists leaves it out.
int SpareValue()
{
    return 2;
}
