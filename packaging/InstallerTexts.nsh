; The installer's own texts, in its three languages (packaging/NSIS.template.in). UTF-8.

LangString RunningInstall ${LANG_ENGLISH} "Termario is open. Close it, then try again: it cannot be replaced while it runs."
LangString RunningInstall ${LANG_FRENCH} "Termario est ouvert. Fermez-le, puis réessayez : il ne peut pas être remplacé pendant qu'il fonctionne."
LangString RunningInstall ${LANG_ITALIAN} "Termario è aperto. Chiudilo, poi riprova: non può essere sostituito mentre è in funzione."

LangString RunningUninstall ${LANG_ENGLISH} "Termario is open. Close it, then try again: it cannot be removed while it runs."
LangString RunningUninstall ${LANG_FRENCH} "Termario est ouvert. Fermez-le, puis réessayez : il ne peut pas être désinstallé pendant qu'il fonctionne."
LangString RunningUninstall ${LANG_ITALIAN} "Termario è aperto. Chiudilo, poi riprova: non può essere disinstallato mentre è in funzione."

LangString FilesInUse ${LANG_ENGLISH} "Some of Termario's files are in use by another program and were not removed. Close that program, then uninstall Termario again."
LangString FilesInUse ${LANG_FRENCH} "Certains fichiers de Termario sont utilisés par un autre programme et n'ont pas été supprimés. Fermez ce programme, puis désinstallez de nouveau Termario."
LangString FilesInUse ${LANG_ITALIAN} "Alcuni file di Termario sono in uso da parte di un altro programma e non sono stati rimossi. Chiudi quel programma, poi disinstalla di nuovo Termario."
