# Two million distinct pairs, one a line: more table than the address
# space limit of this fixture leaves room for. A second case follows, which
# must never be reached.
echo 2000000
seq 1 2000000 | sed 's/.*/&-&/'
printf '1\n1-2\n'
