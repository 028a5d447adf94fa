#include <cstdio>

int main()
{
    std::puts("qlvcode-cli");
    return 0;
}
