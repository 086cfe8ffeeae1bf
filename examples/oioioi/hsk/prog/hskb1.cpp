// Takes "at most d apart" for "less than d apart", so it misses the
// handshakes of guests exactly d apart.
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
    for (int i = 0; i < n; ++i) {
        const char* separator = "";
        for (int j = i + 1; j < n; ++j) {
            if (std::llabs(x[i] - x[j]) < d) {
                std::printf("%s%d-%d", separator, i + 1, j + 1);
                separator = " ";
            }
        }
        std::printf("\n");
    }
}
