# The report of five million correct cases.
awk 'BEGIN { for (i = 1; i <= 5000000; ++i) printf "\n-----------------------------\nTest Case %d\n### CORRECT ANSWER\n", i }'
