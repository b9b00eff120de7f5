/* Mail library "SendMail.dll" (SendMail.so): the entry points shared by the program and the
   library. Texts are NUL-terminated Windows-1252; a path is spelled as on disk (the system's
   file-name bytes). */
#ifndef SENDMAIL_H
#define SENDMAIL_H

#ifdef __cplusplus
extern "C" {
#endif

/* The kind of GetMailData that names a file to attach. */
#define SENDMAIL_ATTACH 4

/* Hands a piece of the next message to the library; kind SENDMAIL_ATTACH adds the file at
   data (absolute path) as an attachment. 1 taken; 0 for an unknown kind or no data. */
typedef int (*GetMailDataFn)(int kind, const char* data);
/* Opens a new message with the subject, the body and the attachments handed over since the
   last call in the desktop's mail program (xdg-email), then forgets the attachments. show is
   1 to show the message for editing, as it always is here. Waits only as long as a refusal
   needs to show (a few seconds, input shut out meanwhile). 1 when xdg-email handed the
   message over (its exit status 0, or still running when that wait ends: the mail program's
   compose window then runs in its place and is left open, and TakeMailStatus tells how it
   ends); -1 when it cannot be started,
   refuses the message (an attachment that is not a plain file, a desktop whose mail program
   takes no attachment), fails, or an attachment's path the mail program could misread has no
   plain-named copy. */
typedef int (*CreateMailFn)(const char* subject, const char* body, int show);
/* The status of the mail program that the last CreateMail left running (it returned 1 while
   xdg-email still ran): a file descriptor, close-on-exec, that the caller then owns and closes.
   It becomes readable when the mail program ends and then holds one byte, its exit status (255
   when it was killed); end of file without a byte means its status was lost. -1 when nothing
   was left running or the status was taken already. A status nobody takes is closed by the
   next CreateMail and when the library is unloaded. */
typedef int (*TakeMailStatusFn)(void);

#ifdef __cplusplus
}
#endif

#endif
