#include <cstdio>
int main() { std::puts("kavendro-db"); return 0; }
