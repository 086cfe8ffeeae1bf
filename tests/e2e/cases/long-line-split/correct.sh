# A first line of 131,072 bytes with its line feed: "1-1 " repeated, then
# "5-6". Its first 131,071 bytes make one line and the lone line feed the
# next, so "7-8" falls outside case 1 and starts case 2 as a count.
printf '2\n'
for ((i = 0; i < 32767; i++)); do printf '1-1 '; done
printf '5-6\n7-8\n'
