printf '1\n'
printf '%s' "$(printf '1-2 %.0s' {1..1024})" > piece; for i in $(seq 768); do cat piece; done; rm piece
