// Tries every pair of guests. Line j lists guest j's handshakes with
// lower-numbered guests, written larger number first: j-1 j-3 ...
#include <cstdio>
#include <cstdlib>
#include <vector>

int main() {
    int n;
    long long d;
    if (std::scanf("%d %lld", &n, &d) != 2) return 1;
    std::vector<long long> x(n);
    for (long long& position : x)
        if (std::scanf("%lld", &position) != 1) return 1;
    std::printf("%d\n", n);
    for (int j = 0; j < n; ++j) {
        const char* separator = "";
        for (int i = 0; i < j; ++i) {
            if (std::llabs(x[i] - x[j]) <= d) {
                std::printf("%s%d-%d", separator, j + 1, i + 1);
                separator = " ";
            }
        }
        std::printf("\n");
    }
}
