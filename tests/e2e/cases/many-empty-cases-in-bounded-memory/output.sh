# Five million cases of no lines: the run's memory must not grow with them.
yes 0 | head -n 5000000
