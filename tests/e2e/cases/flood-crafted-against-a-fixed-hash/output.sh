# The same pairs, each written the other way round.
bash correct.sh | awk -F- 'NR == 1 { print; next } { print $2 "-" $1 }'
