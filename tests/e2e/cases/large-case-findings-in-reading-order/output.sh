# The correct case's pairs in order, either way round, on the same lines,
# with a few findings among them. Each bad token comes soon after a finding
# that is still in the prefetch pipeline (within a line, or across a line
# end), so the report shows whether the pairs before a bad token are judged
# before it is reported.
#   line 500: the foreign 100101-50050, then the bad token x
#   line 1000: 200110-100055 going down, then ten pairs on, a bad token
#   line 1500 ends with the foreign 300201-150100; line 1501 begins with -
#   line 1234 leaves out 246912-123456; the last line ends with a foreign pair
awk 'BEGIN {
  lines = 3000; perLine = 100
  print lines
  for (l = 0; l < lines; ++l) {
    text = l == 1501 ? "- " : ""
    for (i = perLine * l + 1; i <= perLine * l + perLine; ++i) {
      if (i != 123456) text = text (i % 2 ? i "-" 2 * i : 2 * i "-" i) " "
      if (i == 50050) text = text "100101-50050 x "
      if (i == 100060) text = text "200110-100055 "
      if (i == 100070) text = text "99999999999-1 "
    }
    if (l == 1500) text = text "300201-150100"
    if (l == 2999) text = text "600001-300000"
    print text
  }
}'
