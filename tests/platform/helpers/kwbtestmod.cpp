// A module for the LoadLibrary tests, found by its Windows name KWBTESTMOD.DLL.
extern "C" __attribute__((visibility("default"))) int kwbtestmod_add(int a, int b)
{
    return a + b;
}
