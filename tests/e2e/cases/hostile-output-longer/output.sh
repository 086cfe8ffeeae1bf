printf '1\n2-1\n'
for i in $(seq 2000); do printf '2\n9-9\n8-8 7-7\n'; done
head -c 1000000 /dev/zero | tr '\0' '\377'
