# The set-up of an end-to-end fixture folder (the layout of tests/e2e/cases,
# described in tests/e2e/runCase.sh), shared by the scripts that run the
# fixtures. Source it, then
#   setUpFixture FIXTURE DIR
# copies the folder into the existing folder DIR and makes its generated
# files there (correct.sh prints correct, output.sh prints output and
# expected.sh prints expected). It sets, with paths relative to DIR:
#   fixtureArgs    the checker's arguments, one per line of args (default: correct)
#   fixtureInput   the judged output: output, or /dev/null when there is none
#   fixtureLimit   the prlimit command that applies the address-space limit
#                  of limit, to put before a program; empty without limit
#   fixtureModes   the words of mode, empty without it
setUpFixture() {
  local fixture=$1 dir=$2
  cp -R "$fixture"/. "$dir"/
  if [[ -f $dir/correct.sh ]]; then
    (cd "$dir" && bash correct.sh > correct)
  fi
  if [[ -f $dir/output.sh ]]; then
    (cd "$dir" && bash output.sh > output)
  fi
  if [[ -f $dir/expected.sh ]]; then
    (cd "$dir" && bash expected.sh > expected)
  fi
  fixtureArgs=(correct)
  if [[ -f $dir/args ]]; then
    mapfile -t fixtureArgs < "$dir/args"
  fi
  fixtureInput=/dev/null
  if [[ -f $dir/output ]]; then
    fixtureInput=output
  fi
  fixtureLimit=()
  if [[ -f $dir/limit ]]; then
    fixtureLimit=(prlimit --as=$(( $(< "$dir/limit") * 1024 )) --)
  fi
  fixtureModes=()
  if [[ -f $dir/mode ]]; then
    read -r -d '' -a fixtureModes < "$dir/mode" || true
  fi
}
