#include <cstdio>

int main() {
    std::puts("fangzhen");
    return 0;
}
