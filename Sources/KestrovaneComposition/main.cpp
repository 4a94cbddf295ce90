#include <cstdio>

// Until the application shell lands, the launcher binary only says where the project stands.
int main() {
    std::puts("Kestrovane: the launcher window is not built yet; the core libraries and their tests are.");
    return 0;
}
