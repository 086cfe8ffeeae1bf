// CMS's checker protocol, which talvekCms speaks, and the testlib adapter
// too when it is built the way CMS's Polygon importer builds a package's
// checker: with the macro CMS defined, under which CMS's own testlib.h
// speaks this protocol in place of testlib's.
//
//   checker input_file correct_output user_output
//
// Standard output is the outcome, 1.0 or 0.0. The first line of standard
// error is what the contestant sees: translate:success or translate:wrong,
// or with CMS_VERBOSE_FEEDBACK defined, as in CMS's testlib.h, a message of
// the same words in place of the stock text. A wrong answer adds an admin
// line, which the contestant never sees. The exit status is 0, or 1 when
// no outcome can be given: CMS reports an evaluation failure.
#pragma once

namespace talvek {

// Runs the protocol as a program's main. A program reads the macros CMS and
// CMS_VERBOSE_FEEDBACK in its own source, so that its build decides.
int cmsMain(int argc, char** argv, bool verboseFeedback);

}  // namespace talvek
