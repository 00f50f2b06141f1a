#include <plat/entry.h>

#include "marlock.h"

int main(int argc, char** argv)
{
    return plat_winMainEntry(argc, argv, WinMain);
}
