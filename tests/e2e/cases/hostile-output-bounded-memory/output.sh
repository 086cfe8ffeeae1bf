# About 100 MB of judged output in one case; the run must stay within the
# small address-space limit, so the reader can hold no more than a line.
printf '1000\n'
line=$(printf '2-1 %.0s' {1..25000})
yes "$line" | head -n 1000
