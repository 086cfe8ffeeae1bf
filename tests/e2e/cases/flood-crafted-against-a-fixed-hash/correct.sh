# 100,000 pairs chosen so that, under the unseeded murmur finaliser of the
# pair's 64 bits, their hashes share the top 8 and the low 32 bits: without a
# per-run seed every pair would start its search at the same cell. One pair a
# line and no negative number, so that the order rule has nothing to say.
python3 - <<'PY'
mask = (1 << 64) - 1

def inverse(odd):
    result = odd
    for _ in range(5):
        result = result * (2 - odd * result) & mask
    return result

def unmix(bits):
    bits ^= bits >> 33
    bits = bits * inverse(0xc4ceb9fe1a85ec53) & mask
    bits ^= bits >> 33
    bits = bits * inverse(0xff51afd7ed558ccd) & mask
    bits ^= bits >> 33
    return bits

def signed(value):
    return value - (1 << 32) if value >= 1 << 31 else value

pairs = []
middle = 0
while len(pairs) < 100000:
    bits = unmix(0x5A << 56 | middle << 32 | 0x12345678)
    middle += 1
    larger, smaller = signed(bits >> 32), signed(bits & 0xFFFFFFFF)
    if larger >= smaller >= 0:
        pairs.append(f"{larger}-{smaller}")
print(len(pairs))
print("\n".join(pairs))
PY
