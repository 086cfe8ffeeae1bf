# One case of 300,000 pairs, pair i being 2i-i, on 3,000 lines of 100: a
# table large enough for the output to be judged through the prefetch
# pipeline. Each line holds its pairs backwards and written smaller first.
awk 'BEGIN {
  lines = 3000; perLine = 100
  print lines
  for (l = 0; l < lines; ++l) {
    text = ""
    for (i = perLine * l + perLine; i > perLine * l; --i) text = text i "-" 2 * i " "
    print text
  }
}'
