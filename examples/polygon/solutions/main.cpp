// Round Table: the neighbours' handshakes, on the lines asked for. The
// chain 2-1 3-2 ... n-(n-1) never goes down, so it fills the first line;
// n-1 would go down after it, so it stands alone on the second; any further
// lines are empty.
#include <cstdio>

int main() {
    int cases;
    if (std::scanf("%d", &cases) != 1) return 1;
    for (int c = 0; c < cases; ++c) {
        int n, k;
        if (std::scanf("%d %d", &n, &k) != 2) return 1;
        std::printf("%d\n", k);
        for (int i = 2; i <= n; ++i) std::printf("%d-%d%c", i, i - 1, i == n ? '\n' : ' ');
        std::printf("%d-1\n", n);
        for (int line = 3; line <= k; ++line) std::printf("\n");
    }
    return 0;
}
